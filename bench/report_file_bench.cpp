#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "shell/report_file.h"

namespace merivant {
namespace {

// A report file of design-sheet lines in the program's own encoding, at the
// size given in KB: the pane's open reads and decodes it whole.
std::string MakeReportFile(std::size_t kilobytes, bool gbk) {
  char folder[] = "/tmp/merivant-bench-XXXXXX";
  if (!::mkdtemp(folder)) return {};
  const std::string path = std::string(folder) + "/report.txt";
  // "定子片净重 12.69 Kg" in GBK, or plain ASCII.
  const std::string line = gbk ? "    \xB6\xA8\xD7\xD3\xC6\xAC\xBE\xBB\xD6\xD8 12.69 Kg  D1 = 21 \r\n"
                               : "    D1 = 21   Di1 = 13.6   g = .04   Q1 = 36 \r\n";
  std::ofstream out(path, std::ios::binary);
  for (std::size_t written = 0; written < kilobytes * 1024; written += line.size()) out << line;
  return path;
}

void RemoveReportFile(const std::string& path) {
  ::unlink(path.c_str());
  ::rmdir(path.substr(0, path.rfind('/')).c_str());
}

// Opening a report file: a design sheet (8 KB) and a file at the size limit.
void BM_ReadReportFile(benchmark::State& bench) {
  const std::string path = MakeReportFile(static_cast<std::size_t>(bench.range(0)), bench.range(1) != 0);
  for (auto _ : bench) {
    std::string text;
    TextEncoding encoding{};
    const TextFileResult read = ReadReportFile(path, text, encoding);
    if (!read.ok) bench.SkipWithError("the report file could not be read");
    benchmark::DoNotOptimize(text.data());
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * bench.range(0) * 1024);
  RemoveReportFile(path);
}
BENCHMARK(BM_ReadReportFile)
    ->ArgsProduct({{8, static_cast<long>(kReportFileSizeLimit / 1024) - 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace merivant
