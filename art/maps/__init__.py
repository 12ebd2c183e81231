"""The map painter: from a level file to its picture, its lanes and its walkability grid."""
