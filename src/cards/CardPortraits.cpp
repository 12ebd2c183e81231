/*
 * Gives the sprite frame cache an entry for each collectible or "Other" card whose key it cannot
 * find. Both entry points walk the same list of gaps: one passes the files that exist to the
 * texture cache, the other resolves each into a frame and adds it under the card's key. The list
 * is built afresh on each call, so a gap that has been filled drops out of the next one.
 */
#include "cards/CardPortraits.h"

#include "cards/CardsController.h"
#include "engine/base/Files.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"

namespace {

struct Portrait {
    std::string key;
    std::string file; // empty when the card has none of its own
};

// Those that no sheet holds.
std::vector<Portrait> findMissingPortraits() {
    std::vector<Portrait> portraits;
    for (const auto& [name, card] : CardsController::shared().getCards(Card::kCollectibleTypes | Card::Type::Other)) {
        std::string key = "cards::" + card.getTypeName() + "/" + name + ".png";
        if (!engine::spriteFrames().find(key)) {
            std::string file = "images/cards/portraits/" + name + ".png";
            portraits.push_back({std::move(key), engine::files().exists(file) ? std::move(file) : std::string()});
        }
    }
    return portraits;
}

} // namespace

void prefetchCardPortraits() {
    std::vector<std::string> files;
    for (const Portrait& portrait : findMissingPortraits()) {
        if (!portrait.file.empty()) {
            files.push_back(portrait.file);
        }
    }
    engine::textures().prefetch(files);
}

void loadCardPortraits() {
    engine::SpriteFrameCache& frames = engine::spriteFrames();
    for (const auto& [key, file] : findMissingPortraits()) {
        // A picture that does not resolve adds nothing, so its key stays a gap and a later call
        // tries it again.
        if (auto frame = frames.resolve(file.empty() ? "cards::mystery.png" : file)) {
            frames.add(key, std::move(frame));
        }
    }
}
