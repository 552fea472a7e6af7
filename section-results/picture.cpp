#include "section-results/picture.h"

#include "section-results/input_error.h"

namespace section_results {

PictureFormat picture_format_of(const std::string& path) {
    auto ends_with = [&](const char* ext) {
        const std::string e(ext);
        if (path.size() <= e.size()) return false;
        std::string tail = path.substr(path.size() - e.size());
        for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return tail == e;
    };
    if (ends_with(".svg")) return PictureFormat::svg;
    if (ends_with(".png")) return PictureFormat::png;
    if (ends_with(".pdf")) return PictureFormat::pdf;
    throw InputError(path + ": the picture's name must end in .svg, .png or .pdf");
}

void write_picture(const TorsionRun&, const SectionResults&, const std::string&, PictureFormat) {
    throw InputError("pictures are not drawn yet");
}

}  // namespace section_results
