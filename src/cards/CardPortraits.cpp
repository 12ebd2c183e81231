#include "cards/CardPortraits.h"

#include "cards/CardsController.h"
#include "engine/base/Diagnostics.h"
#include "engine/base/Files.h"
#include "engine/render/SpriteFrame.h"

void loadCardPortraits() {
    engine::SpriteFrameCache& frames = engine::spriteFrames();
    for (const auto& [name, card] : CardsController::shared().getCards(Card::kCollectibleTypes | Card::Type::Other)) {
        const std::string file = "images/cards/portraits/" + name + ".png";
        const std::string key = "cards::" + card.getTypeName() + "/" + name + ".png";
        if (frames.find(key)) {
            continue;
        }
        const bool exists = engine::files().exists(file);
        if (!exists) {
            engine::reportMissing(engine::Missing::File, file);
        }
        if (auto frame = frames.resolve(exists ? file : "cards::mystery.png")) {
            frames.add(key, std::move(frame));
        }
    }
}
