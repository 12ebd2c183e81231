"""The model kit. One unit of length is one design point. A model stands on z = 0 and looks along +x; +y is its left."""
