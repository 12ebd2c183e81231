/*
 * Checks what a hit leaves to be seen: the nodes a shot effect puts on the field, and the icons,
 * tints and numbers on the unit that was hit. An effect comes either by itself when a shooter with
 * an effect_on_shoot deals damage, or from ShootsEffectsCreate, which hands back nodes that the
 * test adds to the field. Time is then run past the element's duration to see that everything goes
 * away again. Counts are compared with one taken beforehand, because units and effects share the
 * same parent node.
 */
#include "UnitTest.h"
#include "battle/units/effects/ShootsEffects.h"
#include "engine/render/SpriteFrame.h"
#include "engine/text/Label.h"

using engine::Node;
using engine::Vec2;

namespace {

class UnitEffects : public UnitTest {
protected:
    // The effects look up their animation frames by name, so those names are registered here
    // before a test builds its first unit.
    UnitEffects() {
        addFrames("splash::splash1_00", 11);
        addFrames("gamescene::shot_splash/shot000", 3);
        addFrames("lighting::lighting000", 6);
        addFrames("electro::electro_man_000", 4);
        addFrames("fire2::fire2_00", 10);
        addFrames("images/effects/ice", 3);
        addFrames("heal", 19);
        engine::spriteFrames().add("images/effects/ice_block.png", engine::spriteFrames().resolve("images/square.png"));
    }

    std::size_t countObjects() const { return _field->getObjectsNode()->getChildrenCount(); }

    // A creep that shows up to two icons a row, 10 points apart, and rows 8 points apart.
    IntrusivePtr<Unit> addCreepWithIcons() {
        return add(
            R"(<unit template="ini/units/post.xml" type="creep" health="99" color_fire="" color_electro="0000FF">
        <paramcollection><effect_icons_maxline>2</effect_icons_maxline><effect_icons_grid>10x8</effect_icons_grid></paramcollection>
        <node type="node" name="effect_icons"><node type="node" name="ice"/><node type="node" name="fire"/>
            <node type="node" name="electro"/><node type="node" name="velocity"/></node></unit>)");
    }

    // Fire, electricity and a slowdown, but no ice: the icon tests rely on the ice icon staying
    // hidden.
    const std::string _everyElement =
        R"(fireRate="3" fireTime="2" electroRate="1" electroTime="2" velocityRate="0.5" velocityTime="4")";
};

// A resistance of 0.6 costs an element its node on the victim: lightning drops from two nodes to
// one, and fire from one to none.
TEST_F(UnitEffects, EachShotEffectShowsAndGoesAway) {
    write("puff.xml", R"(<node type="node" animation="Sequence[DelayTime[0.5],RemoveSelf[]]"/>)");
    const struct {
        const char* description;
        const char* victim;
        std::size_t nodes;
    } cases[] = {
        {"type:bullet", "", 12},
        {"type:laser", "", 1},
        {"type:lighting", "", 2},
        {"type:lighting", R"(electroResist="0.6")", 1},
        {"type:fire", "", 1},
        {"type:fire", R"(fireResist="0.6")", 0},
        {"type:freezing", "", 1},
        {"type:medic,animation:heal", "", 1},
        {"type:custom,effect:puff.xml", "", 1},
        {"type:unknown", "", 0},
    };
    const auto shooter = addPost(_everyElement);
    for (const auto& [description, resistance, nodes] : cases) {
        // Each case gets a new victim, so no element left from the case before adds a node; the
        // count is taken after it has joined the field.
        const auto victim = addPost(std::string(R"(health="99" )") + resistance, "", {100, 0});
        const std::size_t before = countObjects();
        shooter->setProperty("effect_on_shoot", description);
        shooter->applyDamageToTarget(victim, false);
        run(kFrame);
        EXPECT_EQ(countObjects(), before + nodes) << description;
        // Just over the two seconds that the fire and the electricity last.
        run(2.1f);
        EXPECT_EQ(countObjects(), before) << description;
    }
}

// The bolt starts at the shooter's offset0, (0, 10). The victim's own head point, 10 above its
// position, takes the place of the offset 9x9 from the description.
TEST_F(UnitEffects, ABoltFollowsBothEndsAndABlockHidesTheSkin) {
    const auto shooter = addPost(_everyElement);
    const auto victim = addPost(R"(health="99")", R"(<node type="node" name="skin"/>
        <paramcollection><head>0x10</head></paramcollection>)",
                                {100, 0});
    const auto bolt = ShootsEffectsCreate(shooter, victim, "type:lighting,offset:9x9,offset0:0x10").front();
    _field->addObject(bolt);
    // Moved after the bolt was made, so the new figures show that it follows each frame: from (0,
    // 10) up to (0, 60) is a length of 50, and straight up is a rotation of -90.
    victim->setPosition({0, 50});
    run(kFrame);
    EXPECT_EQ(bolt->getPosition(), Vec2(0, 10));
    EXPECT_FLOAT_EQ(bolt->getRotation(), -90);
    EXPECT_FLOAT_EQ(bolt->getScaleX() * bolt->getContentSize().width, 50);

    shooter->setProperty("effect_on_shoot", "type:freezing");
    shooter->applyDamageToTarget(victim, false);
    // The skin is hidden as soon as the hit lands and has to come back when the block goes, or the
    // unit would stay invisible.
    EXPECT_FALSE(victim->getChildByName("skin")->isVisible());
    run(2.1f);
    EXPECT_TRUE(victim->getChildByName("skin")->isVisible());
}

// The patches last 2 seconds. The second shot at 1.5 returns no nodes but starts their time anew,
// so they are all there at 3 seconds, when they would have been gone, and vanish by 3.6.
TEST_F(UnitEffects, IceLiesOnTheRoadAndASecondShotOnlyRenewsIt) {
    const auto tower = addPost(R"(radius="150" velocityTime="2")", "", kPlace);
    const std::size_t before = countObjects();
    const auto patches = ShootsEffectsCreate(tower, tower, "type:ice");
    // Without this an empty result would pass the loop and the counts below.
    ASSERT_GT(patches.size(), 5u);
    for (const auto& patch : patches) {
        // The patches lie within 20 points of the road's line, though the tower's radius reaches
        // 150.
        EXPECT_LT(std::abs(patch->getPositionY()), 20);
        _field->addObject(patch);
    }
    run(1.5f);
    EXPECT_TRUE(ShootsEffectsCreate(tower, tower, "type:ice").empty());
    run(1.5f);
    EXPECT_EQ(countObjects(), before + patches.size());
    run(0.6f);
    EXPECT_EQ(countObjects(), before);
    // Once the old patches are gone there is nothing to renew, and a shot makes new ones.
    EXPECT_FALSE(ShootsEffectsCreate(tower, tower, "type:ice").empty());
}

TEST_F(UnitEffects, ACreepShowsItsElementsInCentredRowsAndPulses) {
    const auto creep = addCreepWithIcons();
    addPost(_everyElement)->applyDamageToTarget(creep, false);
    run(0.5f);
    const auto icon = [&](const std::string& name) { return creep->getChildByPath("effect_icons/" + name); };
    const engine::Node* icons = creep->getChildByName("effect_icons");
    EXPECT_TRUE(icons->isVisible());
    EXPECT_FALSE(icon("ice")->isVisible());
    // Three icons at two a row: the first two stand 10 apart about the middle, at -5 and 5, and
    // the third is centred alone in the next row, 8 higher.
    EXPECT_EQ(icon("fire")->getPosition(), Vec2(-5, 0));
    EXPECT_EQ(icon("electro")->getPosition(), Vec2(5, 0));
    EXPECT_EQ(icon("velocity")->getPosition(), Vec2(0, 8));
    // The tint goes from one element to the next: red for fire at half a second, and close to the
    // blue of color_electro a second later. It returns to white when both have run out, at 2.1
    // seconds.
    EXPECT_EQ(creep->getColor(), (engine::Color3B{255, 0, 0}));
    run(1);
    EXPECT_EQ(creep->getColor().b, 255);
    EXPECT_LT(creep->getColor().r, 20);
    run(0.6f);
    EXPECT_EQ(creep->getColor(), engine::kWhite);
    EXPECT_FALSE(icon("fire")->isVisible());
    run(10);
    for (const char* name : {"ice", "fire", "electro", "velocity"}) {
        EXPECT_FALSE(icon(name)->isVisible()) << name;
    }
    // With nothing to show, drawing need not look inside.
    EXPECT_FALSE(icons->isVisible());
}

TEST_F(UnitEffects, IconsCloseUpAsElementsComeAndGo) {
    const auto creep = addCreepWithIcons();
    // A hidden icon gives no position, so one that keeps its old place while hidden is not taken
    // for a shown one.
    const auto position = [&](const std::string& name) {
        const Node* icon = creep->getChildByPath("effect_icons/" + name);
        return icon->isVisible() ? std::optional(icon->getPosition()) : std::nullopt;
    };
    addPost(R"(fireRate="3" fireTime="2")")->applyDamageToTarget(creep, false);
    run(0.5f);
    EXPECT_EQ(position("fire"), Vec2(0, 0));
    // Comes half a second after the fire and lasts longer, so the fire moves aside from the middle
    // now and is the first to leave.
    addPost(R"(electroRate="1" electroTime="4" velocityRate="0.5" velocityTime="4")")
        ->applyDamageToTarget(creep, false);
    run(0.5f);
    EXPECT_EQ(position("fire"), Vec2(-5, 0));
    EXPECT_EQ(position("electro"), Vec2(5, 0));
    EXPECT_EQ(position("velocity"), Vec2(0, 8));
    // The fire goes out first: the two left close up into one row.
    run(1.5f);
    EXPECT_EQ(position("fire"), std::nullopt);
    EXPECT_EQ(position("electro"), Vec2(-5, 0));
    EXPECT_EQ(position("velocity"), Vec2(5, 0));
}

// The damage is gathered and shown as a whole number: 3.2 in the first second reads "-3". The run
// of 1.1 seconds ends after the first such number and before the second.
TEST_F(UnitEffects, BurningShowsItsDamageOnceASecond) {
    const auto unit =
        addPost(R"(health="99")", R"(<node type="unit_visual_effects" name="visual_effects" pos_icons="0x40">
        <node type="label" name="accumulated_damage"/></node>)");
    addPost(R"(fireRate="3.2" fireTime="5")")->applyDamageToTarget(unit, false);
    run(1.1f);
    const auto* label = unit->getChildByPath<engine::Label>("visual_effects/accumulated_damage");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "-3");
    // The place comes from pos_icons, 40 above the unit.
    EXPECT_EQ(label->getPosition(), Vec2(0, 40));
}

} // namespace
