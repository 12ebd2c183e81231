#pragma once

// Makes every card's picture, "images/cards/portraits/NAME.png", known as the frame "cards::TYPE/NAME.png", unless
// a sheet has that frame. A card with neither gets the picture of a mystery card. Load the sheet "cards" first.
void loadCardPortraits();
// Starts decoding, in the background, the pictures that loadCardPortraits() will load. Load the sheet "cards" first.
void prefetchCardPortraits();
