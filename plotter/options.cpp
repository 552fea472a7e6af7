// Command-line options of the plotter.
#include "plotter/options.h"

#include "plotter/gfx.h"

namespace plotter {

namespace {

constexpr int kMaxZoom = 16;

// Searching backwards from position 0 can match only at the very start, so "-x" counts as a plain
// argument while a bare "--" counts as an option.
bool is_option(const std::string& arg) { return arg.rfind("--", 0) == 0; }

// A zoom factor: decimal digits only, 0 to kMaxZoom.
bool parse_zoom(const std::string& text, int& zoom) {
  // Two characters at most keep the value below 100, so the sum cannot overflow; "07" gives 7, but
  // "016" is refused.
  if (text.empty() || text.size() > 2) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > kMaxZoom) return false;
  // Written only after every check, so a refused text leaves the earlier zoom in place.
  zoom = value;
  return true;
}

// Applies an option that takes a value. False with a message when it fails.
bool apply_valued(const std::string& name, const std::string& value, Options& o, std::string& error) {
  // The last branch treats any other name as --zoom, so a name added to takes_value needs its own
  // branch here.
  if (name == "--keys") {
    o.keys = gfx::decode_key_script(value);
  } else if (name == "--shots") {
    if (value.empty()) {
      error = "--shots needs a directory";
      return false;
    }
    o.shots_dir = value;
  } else if (!parse_zoom(value, o.zoom)) {
    error = "--zoom needs a whole number from 0 to " + std::to_string(kMaxZoom) + ", not \"" + value + "\"";
    return false;
  }
  return true;
}

bool takes_value(const std::string& name) {
  return name == "--keys" || name == "--shots" || name == "--zoom";
}

}  // namespace

// Arguments apply from left to right: a repeated valued option keeps its last value, and a failure
// leaves the earlier ones already stored in o.
bool parse_options(const std::vector<std::string>& args, Options& o, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!is_option(arg)) {
      o.rest.push_back(arg);
    } else if (arg == "--help") {
      // Parsing goes on, so a bad argument after --help still returns false.
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (takes_value(arg)) {
      // Guards the args[++i] below against reading past the end.
      if (i + 1 == args.size()) {
        error = arg + " needs a value";
        return false;
      }
      // The next argument is consumed whatever it looks like: "--keys --help" takes "--help" as
      // the key text.
      if (!apply_valued(arg, args[++i], o, error)) return false;
    } else {
      // Names are compared whole, so "--zoom=2" ends here too.
      error = "unknown option " + arg;
      return false;
    }
  }
  return true;
}

std::string usage_text() {
  return "Usage: plotter [--headless] [--keys TEXT] [--shots DIR] [--zoom N] [FILE]\n"
         "Shows a plot file (mesh, contour, isolines, colour bands, deformed shape,\n"
         "animation). Without exactly one FILE the name is asked for on the console.\n"
         "  --headless     draw into memory only, no window\n"
         "  --keys TEXT    keystrokes for the screens, taken before the keyboard;\n"
         "                 escapes \\r Enter, \\n, \\b backspace, \\e, \\\\, \\xHH any byte;\n"
         "                 headless, every key after TEXT is Enter\n"
         "  --shots DIR    save the shown page as DIR/001.png, 002.png, ... at every\n"
         "                 key wait, line input, animation frame and at the end;\n"
         "                 DIR/index.txt lists them as \"NNN EVENT\"\n"
         "  --zoom N       window magnification (0: the largest that fits)\n"
         "  --help         show this text\n";
}

}  // namespace plotter
