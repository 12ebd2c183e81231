/*
 * Draws or recalls one variant for each test, hands it to the service that keeps its kind of
 * value, and cuts xml documents to fit. Values from the remote configuration go to the same
 * services and replace what is there. Both ways end by flushing the document cache, so that
 * documents prepared under older values are loaded and cut again.
 */
#include "app/ABTest.h"

#include "engine/base/Random.h"
#include "platform/Amplitude.h"
#include "platform/Firebase.h"
#include "playerdata/UserData.h"
#include "zb/ParamCollection.h"
#include "zb/xml/Elements.h"

#include <algorithm>

namespace {

constexpr int kNotDrawn = -1;

// Null for a test without variants.
pugi::xml_node chooseVariant(pugi::xml_node test, bool redraw) {
    std::vector<pugi::xml_node> variants;
    forEachElement(test, [&](pugi::xml_node variant) { variants.push_back(variant); });
    const int count = static_cast<int>(variants.size());

    const std::string key = std::string("ab_test_") + test.name();
    // A redraw ignores the saved index; a negative one counts as not drawn.
    int index = redraw ? kNotDrawn : UserData::shared().get<int>(key, kNotDrawn);
    if (index < 0) {
        // Without variants the bare number is saved, as a remainder by zero must not be taken.
        index = count > 0 ? engine::plainRandom() % count : engine::plainRandom();
        UserData::shared().write(key, index);
    }
    // The test may have had more variants when this one was drawn.
    return count > 0 ? variants[index % count] : pugi::xml_node();
}

} // namespace

ABTest::ABTest()
    : _remoteValues(firebase::remoteConfigSetValue.subscribe(
          [this](const std::string& key, const std::string& value) { onGotFirebaseConfig(key, value); })) {}

void ABTest::onCreate() {
    engine::seedRandomFromClock();
    generate(false);
    // Set last: until then prepare leaves documents whole, "ini/ab_tests.xml" itself included.
    _isReady = true;
}

void ABTest::generate(bool redraw) {
    const auto document = xmlLoader::loadDoc("ini/ab_tests.xml", pugi::parse_pi);
    std::map<std::string, pugi::xml_node> chosen;
    forEachElement(document->document_element(), [&](pugi::xml_node test) {
        if (const pugi::xml_node variant = chooseVariant(test, redraw)) {
            chosen[test.name()] = variant;
        }
    });
    // The map goes by name, so where two level ranges overlap, the test later in the alphabet sets
    // the rate. The nodes are mere handles into the document and are used before the flush.
    for (const auto& [name, variant] : chosen) {
        getServiceFor(name).initialize(name, variant);
    }
    xmlLoader::flushDocumentCache();
    UserData::shared().save();
}

void ABTest::onGotFirebaseConfig(const std::string& key, const std::string& value) {
    getServiceFor(key).useFirebaseVariant(key, value);
    xmlLoader::flushDocumentCache();
}

// Any name without the "HPRate" prefix, even one that no test has, lands among the text values.
IABTestService& ABTest::getServiceFor(std::string_view test) {
    if (test.starts_with("HPRate")) {
        return _levelHpRate;
    }
    return _stringValue;
}

std::vector<std::string> ABTest::getValues() const {
    std::vector<std::string> texts;
    for (const auto* values : {&_stringValue.getValues(), &_levelHpRate.getValues()}) {
        for (const auto& [name, value] : *values) {
            texts.push_back(name + "_" + value);
        }
    }
    return texts;
}

void ABTest::sendToAmplitude() const {
    for (const std::string& text : getValues()) {
        amplitude::logEvent({{"event", text}});
    }
}

void ABTest::prepare(pugi::xml_node root) {
    if (!_isReady) {
        return;
    }
    for (pugi::xml_node child = root.first_child(), next; child; child = next) {
        // Taken first, because removing the child destroys the link to its sibling.
        next = child.next_sibling();
        if (isForOtherVariant(child)) {
            root.remove_child(child);
        } else {
            prepare(child);
        }
    }
}

// One mismatch is enough to drop the element. If it asks for variant b of a test that stands at a,
// it goes; if that test has no value, the wish is passed over. Only text values are asked, so a
// wish on an "HPRate" test never drops anything.
bool ABTest::isForOtherVariant(pugi::xml_node element) const {
    const pugi::xml_attribute wishes = element.attribute("abtests");
    return wishes && std::ranges::any_of(ParamCollection(wishes.as_string()), [this](const auto& wish) {
               const std::string value = _stringValue.getValue(wish.first);
               return !value.empty() && value != wish.second;
           });
}
