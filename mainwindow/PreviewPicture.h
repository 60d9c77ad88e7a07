// A rendered preview as a picture an image control can show, without copying its pixels.
#pragma once

#include <memory>

#include "Picture.h"
#include "PreviewBuffer.h"

// The picture takes the buffer over and frees it when its last copy goes. Throws
// picture::EInvalidGraphic when there is no room for the picture.
picture::Picture PreviewPicture(std::unique_ptr<PreviewBuffer> buffer);
