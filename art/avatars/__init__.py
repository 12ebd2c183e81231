"""The game server's avatars, which it builds into itself."""
