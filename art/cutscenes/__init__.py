"""The backdrops and speakers of the cut-scenes."""
