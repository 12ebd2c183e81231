#pragma once

#include <string>
#include <string_view>

// A fresh folder that is removed, with all that it holds, when this object goes.
class TemporaryFolder final {
public:
    // In the system's folder for temporary files, or in `parent` when that exists.
    explicit TemporaryFolder(const std::string& parent = {});
    // Takes over a folder that exists already, such as one that a process made before it replaced itself.
    struct Adopt {};
    TemporaryFolder(Adopt, std::string path) : _path(std::move(path)) {}
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Absolute, with no slash at the end.
    const std::string& getPath() const { return _path; }

    // Makes the folders on the way too. Returns the file's full path.
    std::string write(const std::string& name, std::string_view content) const;

private:
    std::string _path;
};
