#pragma once
#include <QByteArray>

// A picture as it is stored in a binary column: JPEG, reduced to fit the largest width and height
// when either side is larger (proportions kept, sizes rounded half to even). A JPEG that need not be
// reduced keeps its bytes; any other picture is encoded at quality 90. Empty in, empty out (the
// column becomes NULL). Throws VemoError when the bytes are not a picture.
QByteArray JpegOlarakSakla(const QByteArray &picture, int largestWidth, int largestHeight);
