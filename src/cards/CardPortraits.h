#pragma once

// Makes every card's picture, "images/cards/portraits/NAME.png", known as the frame "cards::TYPE/NAME.png", unless
// a sheet has that frame. A card with neither gets the picture of a mystery card. Load the sheet "cards" first.
void loadCardPortraits();
