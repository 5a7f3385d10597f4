// RecordingSoundService: a sound service that records what the game sends and plays nothing.
// It installs itself as the current service for its lifetime and puts the previous one back.
#pragma once

#include <string>
#include <vector>

#include "Sound.h"

class RecordingSoundService : public CSoundService {
public:
    RecordingSoundService();
    ~RecordingSoundService() override;
    RecordingSoundService(const RecordingSoundService&) = delete;
    RecordingSoundService& operator=(const RecordingSoundService&) = delete;

    void command(const char* commandString) override;
    void playFile(const char* fileName) override;
    void clear();

    std::vector<std::string> commands;  // command strings, in the order sent
    std::vector<std::string> files;     // file sounds, in the order played

private:
    CSoundService* previous;
};
