// The show's window on the page's canvas.
#include "platform/web/PageWindow.h"

#include "platform/web/Page.h"

namespace platform {

PageWindow::PageWindow(const WindowRequest& request) {
  // A request that is not visible leaves the canvas alone, and its title and full-screen wish are
  // dropped here: Show passes on nothing but the flag, so they must be set through their own
  // calls.
  if (request.visible) page::OpenWindow(request.title, request.fullScreen);
}

bool PageWindow::Show(bool shown) { return page::ShowWindow(shown); }

void PageWindow::SetTitle(const char* title) { page::SetTitle(title); }

void PageWindow::SetFullScreen(bool fullScreen) {
  page::SetFullScreen(fullScreen);
}

std::unique_ptr<GlSurface> PageWindow::CreateGlSurface(bool vsync,
                                                       std::string& error) {
  return CreatePageGlSurface(vsync, error);
}

}  // namespace platform
