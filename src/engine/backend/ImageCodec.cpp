/*
 * Turns PNG and JPEG bytes into an image with premultiplied alpha, and writes such an image out as
 * a PNG with straight alpha. Decoding goes from bytes to an SDL surface, then to RGBA byte order,
 * then row by row into the image; a failure on the way gives an empty result.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace engine {
namespace {

static_assert(sizeof(Color4B) == 4, "an image's pixels are handed to SDL and GL as bytes");

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;
using Stream = std::unique_ptr<SDL_RWops, decltype([](SDL_RWops* stream) { SDL_RWclose(stream); })>;

// Only the two formats that the game uses: some pictures come from the network.
Surface decodeSurface(std::string_view bytes) {
    // SDL_image would otherwise set its decoders up on first use, which is not safe from two threads.
    [[maybe_unused]] static const int decoders = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    // SDL takes the size as an int.
    if (bytes.empty() || bytes.size() > INT_MAX) {
        return nullptr;
    }
    // The stream reads the caller's bytes in place. The format tests put it back to where it was,
    // so the loader starts at the beginning.
    const Stream stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (IMG_isPNG(stream.get())) {
        return Surface(IMG_LoadPNG_RW(stream.get()));
    }
    if (IMG_isJPG(stream.get())) {
        return Surface(IMG_LoadJPG_RW(stream.get()));
    }
    return nullptr;
}

Color4B unpremultiplied(Color4B color) {
    if (color.a == 0 || color.a == 255) {
        return color;
    }
    // With alpha 128, a channel of 64 becomes 64 * 255 / 128 = 127. A channel above its alpha
    // would pass 255, so it is capped.
    const auto scaled = [&](int channel) { return static_cast<std::uint8_t>(std::min(channel * 255 / color.a, 255)); };
    return {scaled(color.r), scaled(color.g), scaled(color.b), color.a};
}

} // namespace

std::optional<Image> Image::decode(std::string_view bytes) {
    Surface surface = decodeSurface(bytes);
    if (!surface || surface->w > kMaxSide || surface->h > kMaxSide) {
        return std::nullopt;
    }
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        // The old surface is freed only after the conversion has read it.
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface) {
        return std::nullopt;
    }

    Image image(surface->w, surface->h);
    for (int y = 0; y < surface->h; ++y) {
        // A surface may pad its rows, so each is found by the pitch and copied alone.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        std::memcpy(&image.at(0, y), row, surface->w * sizeof(Color4B));
    }
    for (Color4B& pixel : image._pixels) {
        if (pixel.a != 255) {
            pixel = premultiplied(pixel);
        }
    }
    return image;
}

bool Image::savePng(const std::string& fullPath) const {
    if (_pixels.empty()) {
        return false;
    }
    std::vector<Color4B> straight(_pixels.size());
    std::ranges::transform(_pixels, straight.begin(), unpremultiplied);
    const int pitch = _width * static_cast<int>(sizeof(Color4B));
    // The surface borrows the pixels of `straight`, which is declared earlier and so outlives it.
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), _width, _height, 32, pitch, SDL_PIXELFORMAT_RGBA32));
    return surface && IMG_SavePNG(surface.get(), fullPath.c_str()) == 0;
}

} // namespace engine
