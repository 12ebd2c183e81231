// A slight blur, meant to be applied several times over. The four outer samples lie between texels, where filtering
// averages them for free, and are turned off the axes so that no grid shows.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif

uniform sampler2D u_texture;
uniform vec2 u_texelSize;

varying vec2 v_texCoord;
varying vec4 v_color;

void main() {
    vec2 along = vec2(2.4, 0.7) * u_texelSize;
    vec2 across = vec2(-0.7, 2.4) * u_texelSize;
    vec4 sum = texture2D(u_texture, v_texCoord)
             + texture2D(u_texture, v_texCoord + along) + texture2D(u_texture, v_texCoord - along)
             + texture2D(u_texture, v_texCoord + across) + texture2D(u_texture, v_texCoord - across);
    gl_FragColor = sum * 0.2 * v_color;
}
