// The show as InitGraphics leaves it, made from the generated data set on a
// device the test chooses, with the music on the dummy output and the
// virtual clock at a chosen rate; everything goes, and the settings are put
// back, with the object.
#pragma once

#include <string>

#include "host/Host.h"

namespace test_support {

class ShowOnDevice {
 public:
  ShowOnDevice(ComPtr<IDirect3DDevice8> device, unsigned fps);
  ~ShowOnDevice();
  ShowOnDevice(const ShowOnDevice&) = delete;
  ShowOnDevice& operator=(const ShowOnDevice&) = delete;

  Host host;

 private:
  std::string previousData_;
};

}  // namespace test_support
