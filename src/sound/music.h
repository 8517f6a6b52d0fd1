#pragma once
// Background music through libmikmod, the one volume setting and the volume buttons.

// Frames for which PresentFrame still shows the volume figure; the volume buttons set it to 30.
extern unsigned char volumeShowFrames;

// Feeds the mixer while a module plays; once per frame from PresentFrame.
void UpdateMusic();
