/*
 * Answers a request from a file on disk in the form of an HTTP answer, with status 200 and a
 * Content-Length. Read first has IsInside check the place of the file, then looks at its kind and
 * size, and loads the bytes last. A refusal at one of these steps comes back as an Answer with an
 * error text, and no state is kept between calls.
 */
#include "platform/web/LocalFiles.h"

#include <system_error>

#include "platform/engine/WholeFile.h"

namespace web {

namespace {

// The state of a new Answer is already Error, so the text is all that needs setting.
LocalFiles::Answer Failure(std::string error) {
    LocalFiles::Answer answer;
    answer.error = std::move(error);
    return answer;
}

}  // namespace

bool LocalFiles::IsInside(const std::filesystem::path& file, const std::filesystem::path& root) {
    if (root.empty() || !file.is_absolute()) return false;
    std::error_code error;
    // The weak form accepts a path whose last parts do not exist, so a missing file under the root
    // is reported by Read as missing, not as outside.
    const auto resolvedRoot = std::filesystem::weakly_canonical(root, error);
    if (error) return false;
    const auto resolvedFile = std::filesystem::weakly_canonical(file, error);
    if (error) return false;
    // Compares whole path parts, not characters: with the root /data/web, the file /data/web2/a
    // fails at "web2", although its text starts with the root.
    auto rootPart = resolvedRoot.begin();
    auto filePart = resolvedFile.begin();
    for (; rootPart != resolvedRoot.end(); ++rootPart, ++filePart) {
        if (rootPart->empty()) continue;  // the trailing separator of a root given with one
        if (filePart == resolvedFile.end() || *rootPart != *filePart) return false;
    }
    return filePart != resolvedFile.end();
}

LocalFiles::Answer LocalFiles::Read(const std::filesystem::path& file, const std::filesystem::path& root,
                                    Method method, std::size_t maxBodySize) {
    if (!IsInside(file, root))
        return Failure("only files under the streaming assets are served: " + file.string());
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return Failure("no such file: " + file.string());
    const auto size = std::filesystem::file_size(file, error);
    if (error) return Failure("cannot read " + file.string() + ": " + error.message());
    // Checked before reading, so a file over the cap is not loaded; one of exactly the cap passes.
    // HEAD carries no body and skips the cap, but still announces the size.
    if (method != Method::Head && size > maxBodySize) {
        return Failure("the body is larger than the cap of " + std::to_string(maxBodySize) + " bytes");
    }
    Response response;
    response.statusCode = 200;
    response.statusMessage = "OK";
    response.headers.Add("Content-Length", std::to_string(size));
    if (method != Method::Head) {
        std::optional<std::vector<std::uint8_t>> bytes = engine::WholeFile::ReadBytes(file);
        if (!bytes) return Failure("cannot open " + file.string());
        response.data = std::move(*bytes);
    }
    Answer answer;
    answer.state = RequestState::Finished;
    answer.response = std::move(response);
    return answer;
}

}  // namespace web
