// Error messages that a desktop program would show in a dialog box go to stderr as one line.
#pragma once

void showErrorMessage(const char* caption, const char* text);
