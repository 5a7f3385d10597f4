// The levelc commands that help an author design a pack: measuring levels and proposing rooms.
#pragma once

#include <string>
#include <vector>

// levelc stats [--seconds N] [--positions N] [--table GUIDE] SOURCE...
int statsCommand(const std::vector<std::string>& args);
// levelc generate [--width W] [--height H] [--crates N] [--seed S] [--tries N] [--keep N] [--positions N]
int generateCommand(const std::vector<std::string>& args);
