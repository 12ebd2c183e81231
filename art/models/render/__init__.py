"""Turns models into pictures."""
