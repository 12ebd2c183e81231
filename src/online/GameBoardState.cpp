/*
 * Converts a board snapshot to compact JSON and back, and numbers snapshots from a counter that
 * the whole process shares. Writing streams the fields through small helpers into a buffer, then
 * copies the text out. Parsing looks the same member names up in a node tree and passes every list
 * through one filter on the record's name. The two directions are matched by hand, so a member
 * renamed or added on one side must be changed on the other too.
 */
#include "online/GameBoardState.h"

#include "zb/json/RapidJsonNode.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

namespace {

// The number that the next incID() hands out. It is a plain integer without a lock, so snapshots
// have to be numbered on one thread.
std::uint32_t counter = 0;

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The length goes along because a string_view need not end in a zero byte.
void key(Writer& writer, std::string_view name) {
    writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
}

void text(Writer& writer, std::string_view name, std::string_view value) {
    key(writer, name);
    writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

// A position travels as one string, which parse() turns back with strToPoint().
void point(Writer& writer, std::string_view name, engine::Vec2 value) {
    text(writer, name, pointToStr(value));
}

template <class Element, class WriteOne>
void array(Writer& writer, std::string_view name, const std::vector<Element>& elements, WriteOne writeOne) {
    // The name and the brackets are written for an empty list too, so it arrives as [] and not as
    // a missing member. The braces of each object come from here; writeOne adds only the members.
    key(writer, name);
    writer.StartArray();
    for (const Element& element : elements) {
        writer.StartObject();
        writeOne(element);
        writer.EndObject();
    }
    writer.EndArray();
}

// Skills 3 and 7 become "3,7". The comma goes in front of every number but the first, so none
// trails at the end.
std::string joinSkills(const std::vector<std::uint32_t>& skills) {
    std::string joined;
    for (const std::uint32_t skill : skills) {
        joined += (joined.empty() ? "" : ",") + std::to_string(skill);
    }
    return joined;
}

// Reads the named array's objects, leaving out nulls and records whose name could be no unit's.
template <class Element, class ReadOne>
void readArray(const RapidJsonNode& node, std::string_view name, std::vector<Element>& elements, ReadOne readOne) {
    const RapidJsonNode list = node.node(name);
    // A list that is missing or is no array leaves elements as it was, and the rest of the
    // snapshot is still read.
    if (!node.contain(name) || !list.isArray()) {
        return;
    }
    for (std::size_t index = 0; index < list.size(); ++index) {
        const RapidJsonNode element = list.node(index);
        if (!element) {
            continue;
        }
        Element record = readOne(element);
        // The check needs the finished record, so every Element type must have a name member. One
        // bad record is dropped alone, and those after it are still read.
        if (GameBoardState::isUnitName(record.name)) {
            elements.push_back(std::move(record));
        }
    }
}

} // namespace

// The counter moves on after its value is taken: the first call after a reset gives 0, the next 1.
// Past the largest 32-bit value it wraps round to 0.
std::uint32_t GameBoardState::incID() {
    id = counter++;
    return id;
}

std::uint32_t GameBoardState::resetCounter() {
    counter = 0;
    return counter;
}

// The ranges are spelled out so that the locale has no say and bytes above 127 are refused.
// "tower_2" passes, while "../a" fails at its first dot and an empty name fails at once.
bool GameBoardState::isUnitName(std::string_view name) {
    return !name.empty() && std::ranges::all_of(name, [](char byte) {
        return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
               byte == '_';
    });
}

void GameBoardState::write(std::string& out) const {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    // The writer takes a name and then its value, so each pair stays together in one statement, in
    // this order.
    key(writer, "id"), writer.Uint(id);
    key(writer, "sessionid"), writer.Int(sessionid);
    key(writer, "health"), writer.Uint(health);
    key(writer, "state"), writer.Int(state);
    key(writer, "score"), writer.Int(score);
    key(writer, "gears"), writer.Int(gears);
    array(writer, "creeps", creeps, [&](const Creep& creep) {
        text(writer, "name", creep.name);
        key(writer, "id"), writer.Uint(creep.id);
        key(writer, "health"), writer.Double(creep.health);
        key(writer, "rate"), writer.Double(creep.rate);
        key(writer, "rst"), writer.Int(creep.rst);
        key(writer, "routeindex"), writer.Uint(creep.routeindex);
        key(writer, "routesegment"), writer.Uint(creep.routesegment);
        key(writer, "routesegmentpersent"), writer.Double(creep.routesegmentpersent);
    });
    array(writer, "towers", towers, [&](const Tower& tower) {
        key(writer, "id"), writer.Uint(tower.id);
        text(writer, "name", tower.name);
        point(writer, "pos", tower.pos);
        key(writer, "level"), writer.Uint(tower.level);
    });
    array(writer, "heroes", heroes, [&](const Hero& hero) {
        key(writer, "id"), writer.Uint(hero.id);
        text(writer, "name", hero.name);
        point(writer, "pos", hero.pos);
        key(writer, "state"), writer.Int(hero.state);
        key(writer, "health"), writer.Double(hero.health);
        key(writer, "level"), writer.Uint(hero.level);
        // A hero without skills sends no "skills" member at all, so a reader has to take its
        // absence as an empty list.
        if (!hero.skills.empty()) {
            text(writer, "skills", joinSkills(hero.skills));
        }
    });
    const auto writeItem = [&](const UnitItem& item) {
        text(writer, "name", item.name);
        point(writer, "pos", item.pos);
    };
    array(writer, "bonusitems", bonusitems, writeItem);
    array(writer, "activeskills", activeskills, writeItem);
    writer.EndObject();
    // Replaces whatever out held before. The buffer ends with this call, so its text has to be
    // copied.
    out.assign(buffer.GetString(), buffer.GetSize());
}

void GameBoardState::parse(std::string_view text) {
    parse(RapidJsonNode(text));
}

void GameBoardState::parse(const RapidJsonNode& node) {
    id = node.get<unsigned>("id");
    sessionid = node.get<int>("sessionid");
    health = node.get<unsigned>("health");
    // Presence is noted apart from the number, so that lives told as 0 can be told from lives not
    // mentioned.
    isHealthTold = node.contain("health");
    score = static_cast<std::int32_t>(node.get<unsigned>("score"));
    gears = static_cast<std::int32_t>(node.get<unsigned>("gears"));
    state = node.get<int>("state");

    readArray(node, "creeps", creeps, [](const RapidJsonNode& element) {
        return Creep{.name = element.get<std::string>("name"),
                     .id = element.get<unsigned>("id"),
                     .health = element.get<float>("health"),
                     .rate = element.get<float>("rate"),
                     .rst = element.get<int>("rst"),
                     .routeindex = element.get<unsigned>("routeindex"),
                     .routesegment = element.get<unsigned>("routesegment"),
                     .routesegmentpersent = element.get<float>("routesegmentpersent")};
    });
    readArray(node, "towers", towers, [](const RapidJsonNode& element) {
        // Designated initialisers must follow the order of the struct's fields, which differs from
        // the order in write(). That does no harm, as members are found by name.
        return Tower{.name = element.get<std::string>("name"),
                     .pos = strToPoint(element.get<std::string>("pos")),
                     .id = element.get<unsigned>("id"),
                     .level = element.get<unsigned>("level")};
    });
    readArray(node, "heroes", heroes, [](const RapidJsonNode& element) {
        Hero hero{.id = element.get<unsigned>("id"),
                  .name = element.get<std::string>("name"),
                  .pos = strToPoint(element.get<std::string>("pos")),
                  .state = element.get<int>("state"),
                  .health = element.get<float>("health"),
                  .level = element.get<unsigned>("level"),
                  .skills = {}};
        std::vector<std::string> skills;
        // Undoes joinSkills(): "3,7" gives back 3 and 7 in the same order.
        split(skills, element.get<std::string>("skills"), ',');
        for (const std::string& skill : skills) {
            hero.skills.push_back(static_cast<std::uint32_t>(strToInt(skill)));
        }
        return hero;
    });
    const auto readItem = [](const RapidJsonNode& element) {
        return UnitItem{.name = element.get<std::string>("name"), .pos = strToPoint(element.get<std::string>("pos"))};
    };
    readArray(node, "bonusitems", bonusitems, readItem);
    readArray(node, "activeskills", activeskills, readItem);
}
