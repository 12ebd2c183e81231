#include "engine/base/Diagnostics.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/skeletal/Rig.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {

// Fills a rig from its JSON. It keeps the first fault it meets and reads on with harmless values, so each step can be
// written for the sound case.
class RigReader final {
public:
    RigReader(Rig& rig, IntrusivePtr<SkeletonAtlas> atlas) : _rig(rig) { _rig._atlas = std::move(atlas); }

    // Gives the fault, or nothing when the rig is whole.
    std::string read(const std::string& json) {
        rapidjson::Document document;
        // The iterative parser keeps its state on the heap instead of recursing, so deeply nested
        // input cannot exhaust the call stack.
        document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
        if (document.HasParseError())
            return rapidjson::GetParseError_En(document.GetParseError());

        for (const Json& bone : items(member(document, "bones")))
            readBone(bone);
        // Slots and bone timelines fall back on bone 0 when their bone is unknown, so that bone
        // has to exist before they are read.
        if (_rig._bones.empty())
            return "it has no bones";
        for (const Json& slot : items(member(document, "slots")))
            readSlot(slot);
        forEachMember(member(document, "skins"), [&](const auto& name, const Json& skin) { readSkin(name, skin); });
        forEachMember(member(document, "animations"),
                      [&](const auto& name, const Json& clip) { readClip(name, clip); });
        return _fault;
    }

private:
    using Json = rapidjson::Value;

    void fail(const std::string& fault) {
        if (_fault.empty())
            _fault = fault;
    }

    // Null stands for whatever is absent.
    const Json& member(const Json& object, const char* name) {
        // An absent member and an explicit null come out the same, which lets the callers treat
        // both as "use the default". The reference to _null stays valid because it is a field of
        // the reader.
        if (!object.IsObject()) {
            fail(std::string("expected an object with '") + name + "'");
            return _null;
        }
        const auto found = object.FindMember(name);
        return found == object.MemberEnd() ? _null : found->value;
    }

    std::span<const Json> items(const Json& array) {
        // A list that is absent yields an empty span without a fault, so optional lists need no
        // test in the callers.
        if (array.IsArray())
            return {array.Begin(), array.Size()};
        if (!array.IsNull())
            fail("expected an array");
        return {};
    }

    template <typename Visit>
    void forEachMember(const Json& object, Visit visit) {
        if (object.IsObject()) {
            for (const auto& entry : object.GetObject())
                visit(std::string(entry.name.GetString()), entry.value);
        } else if (!object.IsNull()) {
            fail("expected an object");
        }
    }

    float toNumber(const Json& value, float fallback) {
        // The limit keeps values finite as floats and also lets readDrawOrder() cast an offset to
        // int: 1e9 plus a slot index stays below the int limit of about 2.1e9. A number beyond it
        // counts as a fault, like a value of another type.
        constexpr double kLargest = 1e9;
        if (value.IsNumber() && std::abs(value.GetDouble()) < kLargest)
            return value.GetFloat();
        if (!value.IsNull())
            fail("expected a number");
        return fallback;
    }

    float number(const Json& object, const char* name, float fallback = 0) {
        return toNumber(member(object, name), fallback);
    }

    std::string text(const Json& object, const char* name, const std::string& fallback = {}) {
        const Json& value = member(object, name);
        if (value.IsString())
            return value.GetString();
        if (!value.IsNull())
            fail(std::string("expected a text for '") + name + "'");
        return fallback;
    }

    Color4F color(const Json& object) {
        const std::string digits = text(object, "color", "ffffffff");
        const std::optional<Color4B> color = parseHexColor(digits);
        if (!color)
            fail("'" + digits + "' is no colour");
        return Color4F::fromBytes(color.value_or(Color4B()));
    }

    // Serves bones and pictures alike. Absent offsets and angles are 0 but absent scales are 1, so
    // an object with none of these members gives a placement that changes nothing.
    BonePose placement(const Json& object) {
        return {{number(object, "x"), number(object, "y")},
                number(object, "rotation"),
                {number(object, "scaleX", 1), number(object, "scaleY", 1)}};
    }

    Easing curve(const Json& key) {
        // Four array entries are the handles of a custom curve. An array of another size falls
        // through to text(), which records a fault and gives "linear", the same curve that a key
        // without one gets.
        const Json& value = member(key, "curve");
        if (value.IsArray() && value.Size() == 4)
            return Easing::handles(toNumber(value[0], 0), toNumber(value[1], 0), toNumber(value[2], 1),
                                   toNumber(value[3], 1));
        const std::optional<Easing> easing = Easing::named(text(key, "curve", "linear"));
        if (!easing)
            fail("unknown curve");
        return easing.value_or(Easing());
    }

    std::optional<int> requireBone(const std::string& name) {
        const auto bone = _rig.findBone(name);
        if (!bone)
            fail("unknown bone '" + name + "'");
        return bone;
    }

    std::optional<int> requireSlot(const std::string& name) {
        const auto slot = _rig.findSlot(name);
        if (!slot)
            fail("unknown slot '" + name + "'");
        return slot;
    }

    // Gives a slot's attachment name its index, adding the name on first mention, whether that
    // comes from the setup pose, a skin or a clip. If the setup names "sword" and a skin then
    // lists "axe" and "sword", they get 0, 1 and 0. A name that no skin pictures still gets an
    // index, and findPicture() then returns null for it.
    int internAttachment(int slot, const std::string& name) {
        if (name.empty())
            return SlotPose::kNoAttachment;
        if (!_rig.findAttachment(slot, name))
            _rig._slots[slot].attachmentNames.push_back(name);
        return *_rig.findAttachment(slot, name);
    }

    void readBone(const Json& json) {
        const std::string parent = text(json, "parent");
        // The parent is looked up before this bone is added, so a bone can name neither itself nor
        // a later one. SkeletonNode::placeBones() relies on parents coming first. The setup pose
        // gains its entry in the same call to keep both lists in step.
        _rig._bones.push_back({text(json, "name"),
                               parent.empty() ? Rig::kNoParent : requireBone(parent).value_or(Rig::kNoParent),
                               number(json, "length")});
        _rig._setupPose.bones.push_back(placement(json));
    }

    Rig::Slot::Blend blend(const Json& json) {
        using enum Rig::Slot::Blend;
        constexpr std::pair<std::string_view, Rig::Slot::Blend> kNames[] = {
            {"normal", Normal}, {"additive", Additive}, {"multiply", Multiply}, {"screen", Screen}};
        const std::string name = text(json, "blend", "normal");
        for (const auto& [candidate, mode] : kNames) {
            if (candidate == name)
                return mode;
        }
        fail("unknown blend '" + name + "'");
        return Normal;
    }

    void readSlot(const Json& json) {
        const int slot = static_cast<int>(_rig._slots.size());
        // The slot has to be in the list before its setup attachment is interned, because
        // internAttachment() stores the name in that slot.
        _rig._slots.push_back({text(json, "name"), requireBone(text(json, "bone")).value_or(0), blend(json), {}});
        _rig._setupPose.slots.push_back({color(json), internAttachment(slot, text(json, "attachment"))});
        // Slots start out drawn in file order, so in the setup order a slot's place equals its
        // index. readDrawOrder() counts offsets from that index.
        _rig._setupPose.drawOrder.push_back(slot);
    }

    void readSkin(const std::string& name, const Json& json) {
        // The reference holds while the skin is read, since nothing below adds another skin.
        Rig::Skin& skin = _rig._skins.emplace_back(Rig::Skin{name, {}});
        forEachMember(json, [&](const std::string& slotName, const Json& attachments) {
            const auto slot = requireSlot(slotName);
            if (!slot)
                return;
            forEachMember(attachments, [&](const std::string& attachment, const Json& picture) {
                skin.pictures[{*slot, internAttachment(*slot, attachment)}] = readPicture(attachment, picture);
            });
        });
    }

    Rig::Picture readPicture(const std::string& attachment, const Json& json) {
        if (text(json, "type", "region") != "region")
            fail("attachment '" + attachment + "' is not a region");
        // "path" wins over "name", which wins over the attachment's own name, so several
        // attachments can share one region.
        const std::string regionName = text(json, "path", text(json, "name", attachment));
        const SkeletonAtlas::Region* region = _rig._atlas->findRegion(regionName);
        if (!region) {
            fail("the atlas has no region '" + regionName + "'");
            return {};
        }

        Rig::Picture picture;
        picture.texture = _rig._atlas->getPages()[region->page].texture.get();
        const Size whole = region->untrimmedSize;
        // The size given in the file is that of the untrimmed picture as shown, and may differ
        // from its size in the atlas.
        const Size shown{number(json, "width", whole.width), number(json, "height", whole.height)};
        const Size page = picture.texture->getSize();
        const Affine toBone = placement(json).toAffine();

        const Vec2 unitCorners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (std::size_t i = 0; i < picture.corners.size(); ++i) {
            const Vec2 unit = unitCorners[i];
            const Vec2 inRegion{unit.x * region->size.width, unit.y * region->size.height};
            const Vec2 inWhole = region->trimOffset + inRegion;
            // The origin is the centre of the untrimmed picture, so trimming does not shift what
            // is seen. With a whole width of 100, a trimmed part 60 wide at offset 20 and a shown
            // width of 50, the left edge is (0.2 - 0.5) * 50 = -15 and the right edge (0.8 - 0.5)
            // * 50 = 15.
            picture.corners[i] = toBone.apply(
                Vec2{(inWhole.x / whole.width - 0.5f) * shown.width, (inWhole.y / whole.height - 0.5f) * shown.height});

            // Corners are measured upwards but the page downwards, hence the flip. A rotated
            // region has its sides swapped on the page: one of 60 by 40 covers 40 by 60 there, and
            // its upright bottom left corner (0, 0) lands at (40, 60), the bottom right of the
            // stored area.
            const float fromTop = region->size.height - inRegion.y;
            const Vec2 onPage = region->position + (region->isRotated ? Vec2{fromTop, region->size.width - inRegion.x}
                                                                      : Vec2{inRegion.x, fromTop});
            picture.texCoords[i] = {onPage.x / page.width, onPage.y / page.height};
        }
        return picture;
    }

    template <typename Value, typename ReadValue>
    void readKeys(Clip& clip, const Json& parent, const char* name, Keyframes<Value>& keys, ReadValue readValue) {
        // A key without a time, or with a negative one, is placed at 0.
        for (const Json& key : items(member(parent, name)))
            keys.add(std::max(number(key, "time"), 0.f), readValue(key), curve(key));
        // The clip lasts as long as its longest timeline: if rotation ends at 0.8 and the events
        // at 1.2, the duration is 1.2.
        clip.duration = std::max(clip.duration, keys.getEndTime());
    }

    void readClip(const std::string& name, const Json& json) {
        Clip& clip = _rig._clips.emplace_back();
        clip.name = name;
        forEachMember(member(json, "bones"), [&](const std::string& boneName, const Json& timelines) {
            Clip::BoneKeys& keys = clip.bones.emplace_back();
            // An unknown bone is recorded as a fault, and its keys are still read, into bone 0.
            keys.bone = requireBone(boneName).value_or(0);
            readKeys(clip, timelines, "rotate", keys.rotation, [&](const Json& key) { return number(key, "angle"); });
            readKeys(clip, timelines, "translate", keys.position, [&](const Json& key) {
                return Vec2{number(key, "x"), number(key, "y")};
            });
            readKeys(clip, timelines, "scale", keys.scale, [&](const Json& key) {
                return Vec2{number(key, "x", 1), number(key, "y", 1)};
            });
        });
        forEachMember(member(json, "slots"), [&](const std::string& slotName, const Json& timelines) {
            const auto slot = requireSlot(slotName);
            // A rig may have no slots at all, so unlike bones there is no index to fall back on,
            // and internAttachment() below needs a real one.
            if (!slot)
                return;
            Clip::SlotKeys& keys = clip.slots.emplace_back();
            keys.slot = *slot;
            readKeys(clip, timelines, "color", keys.color, [&](const Json& key) { return color(key); });
            readKeys(clip, timelines, "attachment", keys.attachment,
                     [&](const Json& key) { return internAttachment(*slot, text(key, "name")); });
        });
        readKeys(clip, json, "drawOrder", clip.drawOrder, [&](const Json& key) { return readDrawOrder(key); });
        readKeys(clip, json, "events", clip.events, [&](const Json& key) { return text(key, "name"); });
    }

    // The named slots move by their offsets; the others fill the gaps in their setup order.
    std::vector<int> readDrawOrder(const Json& key) {
        constexpr int kGap = -1;
        // Slots are struck off this list as they are moved; what remains keeps its setup order.
        // With four slots and slot 0 moved by 2, place 2 gets slot 0, the list holds 1, 2, 3, and
        // the result is 1, 2, 0, 3.
        std::vector<int> unmoved = _rig._setupPose.drawOrder;
        std::vector<int> order(unmoved.size(), kGap);
        for (const Json& move : items(member(key, "offsets"))) {
            const auto slot = requireSlot(text(move, "slot"));
            const int place = slot.value_or(0) + static_cast<int>(number(move, "offset"));
            // The order of the tests matters: the place must be in range before it indexes the
            // list, and the erasure comes last because it changes the list. It removes nothing
            // when the slot was already moved, which makes a second move of one slot a fault.
            if (!slot || place < 0 || place >= std::ssize(order) || order[place] != kGap ||
                !std::erase(unmoved, *slot)) {
                fail("a draw order does not give each slot one place");
                return {};
            }
            order[place] = *slot;
        }
        // Each move filled one gap and removed one slot, so there are as many gaps as slots left
        // and the iterator cannot run past the end.
        auto next = unmoved.begin();
        for (int& slot : order) {
            if (slot == kGap)
                slot = *next++;
        }
        return order;
    }

    Rig& _rig;
    const Json _null;
    std::string _fault;
};

IntrusivePtr<Rig> Rig::load(const std::string& path, IntrusivePtr<SkeletonAtlas> atlas) {
    if (!atlas)
        return nullptr;
    const auto json = files().read(path);
    if (!json)
        return nullptr;
    auto rig = make<Rig>();
    // The reader lives no longer than this condition, so read() hands the fault back by value.
    if (const std::string fault = RigReader(*rig, std::move(atlas)).read(*json); !fault.empty()) {
        log("Skeleton {} is malformed: {}", path, fault);
        reportMissing(Missing::File, fmt::format("{} (malformed: {})", path, fault));
        return nullptr;
    }
    return rig;
}

} // namespace engine
