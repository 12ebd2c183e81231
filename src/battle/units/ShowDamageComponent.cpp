/*
 * Listens to the hits on its unit and adds a number node to it for each hit, or sum of hits, that
 * reaches the minimum.
 */
#include "battle/units/ShowDamageComponent.h"

#include "battle/units/Unit.h"
#include "engine/base/Clock.h"
#include "zb/xml/XmlLoader.h"

namespace {

constexpr std::int64_t kWindowMilliseconds = 800;
// Fixed, so that a unit's own component replaces that of its template.
constexpr int kSubscriberId = 0;

} // namespace

void ShowDamageComponent::load(pugi::xml_node element) {
    _nodePath = element.attribute("nodepath").value();
    _offset = strToPoint(element.attribute("offset").value());
    _minDamage = element.attribute("min_damage").as_float();
}

void ShowDamageComponent::onAdded() {
    if (auto* unit = dynamic_cast<Unit*>(getOwner())) {
        // The weak pointer keeps the subscription from holding the component alive; a hit after
        // its end is ignored.
        unit->damageObserver.add(kSubscriberId, [self = engine::WeakPtr(this)](float damage) {
            if (const auto component = self.lock()) {
                component->onDamage(damage);
            }
        });
    }
}

void ShowDamageComponent::onDamage(float damage) {
    const std::int64_t now = engine::wallClockMilliseconds();
    // Measured from the previous hit of any size, so a steady run of hits can go on summing beyond
    // 800 ms.
    const bool isStale = now - std::exchange(_lastHitMilliseconds, now) > kWindowMilliseconds;
    if (damage >= _minDamage) {
        show(damage);
        return;
    }
    // With a minimum of 10, three quick hits of 4 show one 12.
    _accumulated = (isStale ? 0 : _accumulated) + damage;
    if (_accumulated >= _minDamage) {
        show(std::exchange(_accumulated, 0.f));
    }
}

void ShowDamageComponent::show(float damage) {
    // The macro has to be set before the node is loaded, for its text to pick it up.
    xmlLoader::macros::set("damage", toStr(static_cast<int>(damage + 0.5f)));
    if (const IntrusivePtr<engine::Node> number = xmlLoader::load_node(_nodePath)) {
        number->setPosition(_offset);
        getOwner()->as_node_pointer()->addChild(number);
    }
}
