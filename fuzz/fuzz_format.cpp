// The record writer on arbitrary values for every format with data fields
// that the programs write: the torsion report and plot file, the frame
// report, and the free-format console output. The first bytes choose the
// format; each item takes the kind of the data field it falls on (an integer
// field gets a 16- or a 32-bit integer, as the programs give both), with an
// arbitrary value: any bit pattern for a real, any bytes for a title cell.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "frame/report_formats.h"
#include "recio/console.h"
#include "recio/cp866.h"
#include "recio/format.h"
#include "recio/format_elements.h"
#include "torsion/report_formats.h"

namespace {

// The data fields of a format in the order they take items; a format that
// runs out of fields before its items starts again at a field of this list.
std::vector<recio::Op> data_fields(const recio::Format& format) {
  std::vector<recio::Op> ops;
  for (const auto& e : format.elements())
    if (recio::is_data(e.op)) ops.push_back(e.op);
  return ops;
}

// Every format of the programs' report tables that writes data fields.
std::vector<const recio::Format*> all_formats() {
  std::vector<const recio::Format*> formats;
  auto add = [&](const auto& table) {
    for (const recio::Format* f : table)
      if (!data_fields(*f).empty()) formats.push_back(f);
  };
  add(torsion::report_formats().all());
  add(frame::report_formats().all());
  return formats;
}

recio::Item arbitrary_item(FuzzedDataProvider& fdp, recio::Op op) {
  switch (op) {
    case recio::Op::char_field: {
      recio::Cell cell{};
      for (char& c : cell.bytes) c = static_cast<char>(fdp.ConsumeIntegral<std::uint8_t>());
      return cell;
    }
    case recio::Op::int_field:
      if (fdp.ConsumeBool()) return fdp.ConsumeIntegral<std::int16_t>();
      return fdp.ConsumeIntegral<std::int32_t>();
    default: {
      const std::uint32_t bits = fdp.ConsumeIntegral<std::uint32_t>();
      float value;
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
  }
}

void write_records(FuzzedDataProvider& fdp, const recio::Format& format) {
  const std::vector<recio::Op> ops = data_fields(format);
  recio::Items items;
  const int count = fdp.ConsumeIntegralInRange(0, 120);
  for (int k = 0; k < count; ++k)
    items.add(arbitrary_item(fdp, ops[static_cast<std::size_t>(k) % ops.size()]));
  recio::format_records(format, items);
}

// A prompt and integers, as the console questions and echoes write them. The
// programs' strings are their own UTF-8 texts, so any CP866 text made UTF-8.
void write_console_list(FuzzedDataProvider& fdp) {
  const std::string text = recio::cp866_to_utf8(fdp.ConsumeRandomLengthString(200));
  const std::int32_t a = fdp.ConsumeIntegral<std::int32_t>();
  const std::int32_t b = fdp.ConsumeIntegral<std::int32_t>();
  switch (fdp.ConsumeIntegralInRange(0, 2)) {
    case 0: recio::list_records({std::string_view(text)}); break;
    case 1: recio::list_records({a, b}); break;
    default: recio::list_records({std::string_view(text), a, std::string_view(text), b}); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<const recio::Format*> formats = all_formats();
  FuzzedDataProvider fdp(data, size);
  const std::size_t choice = fdp.ConsumeIntegralInRange<std::size_t>(0, formats.size());
  if (choice == formats.size())
    write_console_list(fdp);
  else
    write_records(fdp, *formats[choice]);
  return 0;
}
