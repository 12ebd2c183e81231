"""Mock screens made from the finished files, to judge whether they look like one game."""
