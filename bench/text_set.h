// A set of many benchmark texts in one folder, as a teacher's term of readings
// or a researcher's corpus would be: mostly prose, some synthetic English and
// some Chinese in GBK, of sizes from small to large with one much larger than
// the rest, so that a worker that takes it last would hold up the run.
// Deterministic: the same count, size and sources give the same files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes `count` texts of `total` bytes in all into `folder` (which must
// exist), named text-00000.txt and so on; false when one cannot be written.
bool writeTextSet(uint64_t count, uint64_t total, const std::string& folder,
                  const std::vector<std::string>& proseSources);
