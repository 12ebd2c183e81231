#include "cards/CardPortraits.h"

#include "cards/CardsController.h"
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
        if (auto frame = frames.resolve(engine::files().exists(file) ? file : "cards::mystery.png")) {
            frames.add(key, std::move(frame));
        }
    }
}
