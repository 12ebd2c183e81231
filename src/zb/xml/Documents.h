#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>

// Edits every document that xmlLoader::loadDoc() reads, before anyone else sees it.
class PrepareXmlService {
public:
    virtual ~PrepareXmlService() = default;

    // The outcome is cached: a service whose mind changes calls xmlLoader::flushDocumentCache().
    virtual void prepare(pugi::xml_node root) = 0;
};

namespace xmlLoader {

using Document = std::shared_ptr<pugi::xml_document>;

// The caller's own copy of a data file; its elements are good for as long as the document is held. Never null: a
// file that is missing (which is reported) or malformed (which is logged) gives a document without elements.
// A file is read, parsed and prepared only the first time, unless its path is absolute.
Document loadDoc(const std::string& path, unsigned options = pugi::parse_default);

// The service is not owned, and must stay alive from here on.
void addPrepareXmlService(PrepareXmlService* service);

// Call when the same path would now give another document: an A/B value or the search paths have changed.
void flushDocumentCache();

} // namespace xmlLoader
