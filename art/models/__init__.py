"""Everything that is built in 3D and rendered to sprites: units, shots, effects and props."""
