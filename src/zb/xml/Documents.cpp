/*
 * Reads xml data files, lets the registered services edit each parsed document, and keeps a
 * prepared original under its path. loadDoc() hands out copies, so a caller may change its
 * document without touching the kept one. Adding a service empties the cache, since what was
 * prepared earlier has not passed through it.
 */
#include "zb/xml/Documents.h"

#include "engine/base/Diagnostics.h"
#include "engine/base/Files.h"
#include "engine/base/Immortal.h"
#include "engine/base/Log.h"
#include "engine/base/StringMap.h"

#include <vector>

namespace xmlLoader {
namespace {

struct Library {
    std::vector<PrepareXmlService*> prepareXmlServices;
    engine::StringMap<Document> prepared;
};

Library& library() {
    return engine::immortal<Library>();
}

Document readAndPrepare(const std::string& path, unsigned options) {
    auto document = std::make_shared<pugi::xml_document>();
    const auto text = engine::files().read(path);
    if (!text) {
        return document;
    }
    if (const auto result = document->load_buffer(text->data(), text->size(), options); !result) {
        engine::log("{}: {} at byte {}", path, result.description(), result.offset);
        engine::reportMissing(engine::Missing::File, path + " (malformed)");
        // Parsing may have built the elements before the error; dropping them keeps half a file
        // from the caller and from the cache.
        document->reset();
        return document;
    }
    // Walks a copy of the list, so a service that adds another during prepare() does not upset the
    // loop.
    for (PrepareXmlService* service : std::vector(library().prepareXmlServices)) {
        service->prepare(document->document_element());
    }
    return document;
}

Document copyOf(const pugi::xml_document& original) {
    auto copy = std::make_shared<pugi::xml_document>();
    copy->reset(original);
    return copy;
}

} // namespace

Document loadDoc(const std::string& path, unsigned options) {
    // A file outside the game's data, such as the player's save, may change while the game runs.
    if (path.starts_with('/') || options != pugi::parse_default) {
        return readAndPrepare(path, options);
    }

    auto& prepared = library().prepared;
    if (const auto entry = prepared.find(path); entry != prepared.end()) {
        return copyOf(*entry->second);
    }
    Document document = readAndPrepare(path, options);
    // A document without elements is not kept, so a missing file is looked for again at the next
    // call.
    if (document->document_element()) {
        prepared.emplace(path, copyOf(*document));
    }
    return document;
}

void addPrepareXmlService(PrepareXmlService* service) {
    library().prepareXmlServices.push_back(service);
    flushDocumentCache();
}

void flushDocumentCache() {
    library().prepared.clear();
}

} // namespace xmlLoader
