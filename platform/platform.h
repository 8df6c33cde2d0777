// The platform: everything the game needs of the machine, and nothing more.
//
// The game sees only these calls. Display, drawing, images, input, sound,
// random numbers and degree trigonometry all go through here; SDL and the
// codec libraries stay behind this line.
//
// Objects (images, sounds, channels) are named by handles: 1, 2, 3, ... in
// the order they are issued, 0 meaning none. Handle 0, and any handle that
// does not name an object of the right kind, makes every call do nothing.
#pragma once

#include <string>

using ObjectHandle = int;

// Blend modes for SetBlend.
constexpr int MASKBLEND = 1;   // pixels with alpha below one half are not drawn, the rest copied
constexpr int SOLIDBLEND = 2;  // copy
constexpr int ALPHABLEND = 3;  // blend by source alpha times drawing alpha
constexpr int LIGHTBLEND = 4;  // source times alpha added to the destination
constexpr int SHADEBLEND = 5;  // destination multiplied by the source

// Key and button codes.
constexpr int KEY_TAB = 9;
constexpr int KEY_RETURN = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_A = 65;
constexpr int KEY_D = 68;
constexpr int KEY_S = 83;
constexpr int KEY_W = 87;
constexpr int MOUSE_LEFT = 1;

// ---- Start-up -------------------------------------------------------------

// Starts the platform's services once (video, audio, events, timers, image
// and sound loaders). Safe to call again. Never exits the process.
void StartPlatform();
// Closes the display and audio; the process may then end.
void StopPlatform();
// Makes the folder that holds the running program the working folder, so
// that relative asset paths resolve beside it. Returns false if it cannot.
bool ChangeToProgramFolder(const char* argv0);

// ---- Display and drawing ----------------------------------------------------

// Opens the display (full screen when depth is not 0) and resets the drawing
// state: MASKBLEND, white, clear colour black, alpha 1, rotation 0, scale 1,
// centred handles off. Returns 1 on success, 0 when no display can be had.
int Graphics(int width, int height, int depth, int hertz, int flags);
// Shows the back buffer; sync -1 paces to the hertz given to Graphics.
// Also gathers pending input events.
void Flip(int sync);
void Cls();

void SetBlend(int mode);
void SetAlpha(double alpha);                  // clamped to 0..1
void SetColor(int red, int green, int blue);  // each clamped to 0..255
void SetClsColor(int red, int green, int blue);
void SetRotation(double degrees);     // clockwise on screen
void SetScale(double sx, double sy);  // negative mirrors
void AutoMidHandle(int on);           // images loaded afterwards are centred

void DrawImage(ObjectHandle image, double x, double y, int frame);
void TileImage(ObjectHandle image, double x, double y, int frame);
// Text in the built-in 8x16 font, tinted; rotation and scale do not apply.
void DrawText(const std::string& text, double x, double y);
void DrawRect(double x, double y, double width, double height);
void DrawLine(double x1, double y1, double x2, double y2, int lastPixel);

// ---- Images -----------------------------------------------------------------

// An image object without a handle. The game keeps a few images as objects
// and only asks for a handle when it draws them.
struct Image;
using ImageObject = Image*;

// flags -1: masked (pure black is transparent in pictures without alpha) and
// filtered (smooth when scaled or turned); 0: neither. BMP (8, 24, 32 bits),
// JPEG, PNG and TGA (24, 32 bits, plain or run-length), told apart by
// content. Missing, unreadable or short files give 0, and so does a strip
// with fewer cells than asked for; each such file writes one line on stderr
// naming it and the reason.
ObjectHandle LoadImage(const std::string& path, int flags);
ObjectHandle LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int firstCell,
                           int cellCount, int flags);
// Same as LoadImage but hands back the object itself (nullptr on failure).
ImageObject LoadImageObject(const std::string& path, int flags);
// The handle of an image object: issued on first use, the same ever after.
// nullptr gives 0.
ObjectHandle HandleFromObject(ImageObject image);
int ImageWidth(ObjectHandle image);  // 0 for no image
int ImageHeight(ObjectHandle image);
int ImageFrames(ObjectHandle image);

// ---- Input --------------------------------------------------------------------

void HideMouse();
int KeyHit(int key);   // presses since the last KeyHit of this key; then 0
int KeyDown(int key);  // 1 while held
int MouseX();
int MouseY();
int MouseHit(int button);   // presses since the last MouseHit of this button; then 0
int MouseDown(int button);  // 1 while held

// ---- Sound --------------------------------------------------------------------

// WAV or Ogg Vorbis, told apart by content; loops when loop is 1. A missing,
// truncated or unreadable file gives 0 and writes one line on stderr naming
// it and the reason.
ObjectHandle LoadSound(const std::string& path, int loop);
ObjectHandle PlaySound(ObjectHandle sound);  // a new channel, playing
ObjectHandle CueSound(ObjectHandle sound);   // a new channel, paused; 0 if it cannot start
void SetChannelVolume(ObjectHandle channel, double volume);  // 0 silent, 1 full
void ResumeChannel(ObjectHandle channel);

// ---- Random numbers and degree trigonometry ------------------------------------

// Uniform in [0, n), never n, from the one generator with a fixed start state.
double Rnd(double n);

double Sin(double degrees);
double Cos(double degrees);
double ATan2(double y, double x);  // degrees, -180..180; ATan2(0, 0) = 0
double Sqr(double value);          // square root
