// A page starts no processes: what would need one (the capture's encoder)
// is refused before the show opens, and a start asked for all the same
// fails as on a system without processes.
#include "platform/win/PipedProcess.h"

bool PipedProcess::Supported() { return false; }

std::unique_ptr<PipedProcess> PipedProcess::Start(
    const std::vector<std::string>&, std::string& error,
    const std::vector<std::string>&) {
  error = "a page starts no programs";
  return nullptr;
}

PipedProcess::~PipedProcess() = default;

bool PipedProcess::Write(std::span<const std::span<const std::byte>>,
                         std::string& error) {
  error = "no program reads";
  return false;
}

int PipedProcess::Finish() { return status_; }
