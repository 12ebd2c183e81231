/*
 * Turns a description text into effect nodes. ShootsEffectsCreate() parses the text, finds its
 * "type" in kKinds and hands a Shot to the matching function, which reads its settings from the
 * description and from the target's own parameters. Those functions may return null nodes, since
 * create() gives null when an effect does not suit the target; the nulls are dropped in one place
 * at the end. Ice is the one kind with state that outlasts the call, which ShootsEffectsClear()
 * empties.
 */
#include "battle/units/effects/ShootsEffects.h"

#include "battle/units/AimSpread.h"
#include "battle/units/effects/BriefEffects.h"
#include "battle/units/effects/FollowingEffects.h"
#include "battle/units/effects/ShootsEffectsIce.h"
#include "zb/Geometry.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/xml/Macros.h"
#include "zb/xml/XmlLoader.h"

using engine::Node;
using engine::Vec2;

namespace {

using Nodes = std::vector<IntrusivePtr<Node>>;

// What an effect is made from.
struct Shot {
    // References only, so a Shot must not outlive the call it is made for. The parameter
    // collections live on the stack of ShootsEffectsCreate().
    Unit& owner;
    Node& target;
    const ParamCollection& description;
    // Empty when the target is not a NodeExt, so each read from it then takes its fallback.
    const ParamCollection& targetParams;
};

template <class T>
T read(const ParamCollection& params, std::string_view key, std::string_view fallback = {}) {
    return strTo<T>(params.get(key, fallback));
}

Nodes createBullets(const Shot& shot) {
    constexpr unsigned kRounds = 6;
    constexpr float kSpread = 10;
    constexpr float kInterval = 0.02f;
    std::vector<Vec2> offsets;
    computePointsByRadius(offsets, kSpread, kRounds);
    // Loaded once and shared by all the rounds.
    const auto dust = ShootsEffectsBullet::loadAnimation();
    const auto flash = ShootsEffectsSplash::loadAnimation();

    Nodes nodes;
    for (unsigned i = 0; i < kRounds; ++i) {
        // The rounds start 0.02 seconds apart, the first at 0 and the sixth at 0.1. Dust and flash
        // of one round share the delay, but only the dust is spread over a ring of radius 10.
        const float delay = kInterval * static_cast<float>(i);
        nodes.push_back(ShootsEffectsBullet::create(dust, shot.target.getPosition() + offsets[i], delay));
        nodes.push_back(ShootsEffectsSplash::create(flash, shot.target.getPosition(), delay));
    }
    return nodes;
}

Nodes createLaser(const Shot& shot) {
    constexpr Vec2 kChestHeight(0, 20);
    const unsigned facing = shot.owner.getMover().getCurrentAngle();
    // The angles are compared exactly: anything but 135, 225 and 315 takes "position0".
    const char* muzzle = facing == 135   ? "position1"
                         : facing == 225 ? "position2"
                         : facing == 315 ? "position3"
                                         : "position0";
    // Both ends are worked out once, here, so the beam does not follow units that move on.
    return {ShootsEffectLaser::create(
        shot.owner.getPosition() + read<Vec2>(shot.description, muzzle), shot.target.getPosition() + kChestHeight,
        read<float>(shot.description, "width", "1"), read<engine::Color3B>(shot.description, "color", "FF0000"))};
}

Nodes createLightning(const Shot& shot) {
    const ParamCollection& target = shot.targetParams;
    // An owner facing 135 reads "offset135" first, and the plain "offset" if that is missing.
    const Vec2 offset = read<Vec2>(shot.description, "offset" + toStr(shot.owner.getMover().getCurrentAngle()),
                                   shot.description.get("offset"));
    // The spread is drawn once per shot and kept in the aim, so the bolt holds the same deviation
    // while it follows the target.
    const Vec2 aim = read<Vec2>(target, "body", target.get("head")) + drawAimSpread(target);
    // The sparks come out null when the target is not a unit or is not electrified. The bolt is
    // still shown then.
    return {ShootsEffectsLighting::create(&shot.owner, &shot.target, offset, aim, shot.description.get("animatepath"),
                                          read<float>(shot.description, "lifetime", "0.5")),
            ShootsEffectsElectro::create(&shot.target, read<Vec2>(target, "body"),
                                         read<float>(target, "electro_scale", "1"),
                                         shot.description.get("animatesparkpath"))};
}

Nodes createFire(const Shot& shot) {
    return {ShootsEffectsFire::create(&shot.target, read<Vec2>(shot.targetParams, "fire_pos"),
                                      read<float>(shot.targetParams, "fire_scale", "1"),
                                      shot.description.get("animatepath"))};
}

Nodes createIce(const Shot& shot) {
    // Gives no nodes while the owner's earlier ice lasts; that ice is renewed instead.
    return ShootsEffectsIce::coverRoads(shot.owner);
}

Nodes createFreezing(const Shot& shot) {
    // "center" is the anchor of the block, by default the middle of its lower edge.
    return {ShootsEffectsFreezing::create(
        &shot.target, read<Vec2>(shot.targetParams, "freezing_pos"), read<Vec2>(shot.description, "center", "0.5x0"),
        read<float>(shot.targetParams, "freezing_scale"), read<bool>(shot.description, "hideunit", "yes"),
        read<int>(shot.description, "z", "2"))};
}

Nodes createHealing(const Shot& shot) {
    return {ShootsEffectHealing::create(shot.target.getPosition(), shot.description.get("image"),
                                        shot.description.get("animation"))};
}

// How high what is drawn of the target reaches over its foot, in the points of the layer it stands in.
float getDrawnHeight(const Node& target) {
    const engine::Rect figure = getFigureBox(target);
    // Without a parent there is no space to convert into, and an empty box has no top. A height of
    // 0 keeps the effect at the foot.
    if (!target.getParent() || figure.size.isEmpty()) {
        return 0;
    }
    // A top at 180 in the parent's space over a foot at 100 gives 80.
    return target.getParent()->convertToNodeSpace(Vec2(figure.center().x, figure.maxY())).y - target.getPositionY();
}

// Stands at the target's foot. What rises from its head, as a tower's upgrade arrow, stands "##effect_head##" higher:
// one height for all would float off a low tower and sink into a tall one.
Nodes createCustom(const Shot& shot) {
    // Must come before load_node(), so that the height is defined by the time the file that uses
    // it is read.
    const xmlLoader::macros::Temporal macros{{"effect_head", toStr(getDrawnHeight(shot.target))}};
    const IntrusivePtr<Node> node = xmlLoader::load_node(shot.description.get("effect"));
    if (node) {
        node->setPosition(shot.target.getPosition());
    }
    return {node};
}

// A new kind needs only its function and an entry here. Names must match "type" exactly, and the
// first match wins.
constexpr std::pair<std::string_view, Nodes (*)(const Shot&)> kKinds[] = {
    {"bullet", &createBullets}, {"laser", &createLaser},   {"lighting", &createLightning},
    {"fire", &createFire},      {"ice", &createIce},       {"freezing", &createFreezing},
    {"medic", &createHealing},  {"custom", &createCustom},
};

} // namespace

Nodes ShootsEffectsCreate(Unit* owner, Node* target, const std::string& description) {
    if (!owner || !target || description.empty()) {
        return {};
    }
    const ParamCollection params(description);
    const ParamCollection none;
    const auto* targetExt = dynamic_cast<const NodeExt*>(target);
    const std::string type = params.get("type");
    for (const auto& [name, create] : kKinds) {
        if (name == type) {
            Nodes nodes = create({*owner, *target, params, targetExt ? targetExt->getParamCollection() : none});
            // The functions above put the results of create() and load_node() in unchecked, so
            // callers rely on this to get no null nodes.
            std::erase(nodes, nullptr);
            return nodes;
        }
    }
    return {};
}

void ShootsEffectsClear() {
    ShootsEffectsIce::forgetAll();
}
