"""The land that a battle shows past the edges of its map."""
