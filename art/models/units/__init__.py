"""The models that become sprite sheets. Every module here is searched for them."""
