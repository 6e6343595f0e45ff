#pragma once

namespace app {

// Opens the services layer's own views over the ride's canvas, as the menus will: the privacy
// terms (unless accepted before), the development back-end's banner and floating icon, and a
// toast. For checking them on the desktop; the ride goes on underneath.
void ShowServicesPreview();

}  // namespace app
