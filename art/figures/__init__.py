"""Skeletal figures: parts from the model kit, rendered one by one and hung on bones."""
