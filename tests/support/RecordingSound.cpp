// Records sound commands and file sounds instead of playing them.
#include "RecordingSound.h"

// The previous service is read in the initializer, before this one replaces it.
RecordingSoundService::RecordingSoundService() : previous(installedSoundService())
{
    setSoundService(this);
}

RecordingSoundService::~RecordingSoundService()
{
    setSoundService(previous);
}

void RecordingSoundService::command(const char* commandString)
{
    // A null is recorded as an empty string, so there is one entry per call.
    commands.push_back(commandString ? commandString : "");
}

void RecordingSoundService::playFile(const char* fileName)
{
    files.push_back(fileName ? fileName : "");
}

void RecordingSoundService::clear()
{
    // Empties both records; the service stays installed.
    commands.clear();
    files.clear();
}
