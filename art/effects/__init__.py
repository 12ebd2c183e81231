"""Flat effects of battle, painted with the interface kit's brushes."""
