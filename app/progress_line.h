// The line that shows how far a many-texts run has come: texts and bytes done
// of all, the rate so far and the time it will still take at that rate.
#pragma once

#include <string>

#include "app/shell.h"
#include "runner/many_texts_run.h"

std::string progressLine(const Shell& shell, const RunProgress& progress, double seconds);
