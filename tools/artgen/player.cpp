// The miner's poses: body frames from the pixel art, the pickaxe drawn at
// the angle of each pose, then the ink outline; left-facing poses mirror the
// right-facing ones.
#include "artgen.h"

#include <cmath>
#include <tuple>

namespace {

// Since y grows downwards, angles turn clockwise: -90 points straight up and -128 up and to the
// left.
struct Pick {
    bool shown;
    double hx, hy;  // where the hands grip the handle
    double angle;   // handle direction in degrees, 0 right, 90 down
    double length;  // from the grip to the head
    bool behind;    // drawn behind the body
};

// Several files may share one body frame: the walk4 poses use the walk2 frame, so a walk cycle
// shows frames 1, 2, 3, 2.
struct Pose {
    const char* file;
    const char* frame;
    Pick pick;
    int stars;  // 0 none, 1 or 2: two arrangements of dizzy stars
};

// Compose tests shown before it reads anything else, so the zeros are never used.
const Pick kNoPick{false, 0, 0, 0, 0, false};

// Each entry yields two pictures, itself and its mirror image. File names must begin with "right",
// because Left swaps those five letters.
const Pose kRight[] = {
    {"right_stand.bmp", "right_stand", {true, 19, 21, -128, 12, true}, 0},
    {"right_dig1.bmp", "right_dig1", {true, 18, 16, -145, 13, true}, 0},
    {"right_dig2.bmp", "right_dig2", {true, 22, 20, 0, 9, false}, 0},
    {"right_stun_back.bmp", "right_stun_back", {true, 21, 21, -150, 12, true}, 2},
    {"right_stun_front.bmp", "right_stun_front", {true, 18, 21, -110, 12, true}, 1},
    {"right_walk1.bmp", "right_walk1", {true, 19, 21, -128, 12, true}, 0},
    {"right_walk2.bmp", "right_walk2", {true, 19, 20, -128, 12, true}, 0},
    {"right_walk3.bmp", "right_walk3", {true, 19, 21, -128, 12, true}, 0},
    {"right_walk4.bmp", "right_walk2", {true, 19, 20, -128, 12, true}, 0},
};

// These are emitted once, without a mirrored twin. A frame name that begins with "fall" also
// brings the air streaks in Compose.
const Pose kOthers[] = {
    {"down_stand.bmp", "down_stand", {true, 23, 22, -78, 12, false}, 0},
    {"down_dig1.bmp", "down_dig1", {true, 17.5, 13, -90, 10, true}, 0},
    {"down_dig2.bmp", "down_dig2", {true, 17.5, 24, 90, 8, false}, 0},
    {"down_walk1.bmp", "down_walk1", {true, 23, 22, -78, 12, false}, 0},
    {"down_walk2.bmp", "down_walk2", {true, 23, 21, -78, 12, false}, 0},
    {"down_walk3.bmp", "down_walk3", {true, 23, 22, -78, 12, false}, 0},
    {"down_walk4.bmp", "down_walk2", {true, 23, 21, -78, 12, false}, 0},
    {"up_stand.bmp", "up_stand", {true, 23, 22, -78, 12, true}, 0},
    {"up_dig1.bmp", "up_dig1", {true, 17.5, 22, -125, 13, true}, 0},
    {"up_dig2.bmp", "up_dig2", {true, 17.5, 15, -90, 11, true}, 0},
    {"up_walk1.bmp", "up_walk1", {true, 23, 22, -78, 12, true}, 0},
    {"up_walk2.bmp", "up_walk2", {true, 23, 21, -78, 12, true}, 0},
    {"up_walk3.bmp", "up_walk3", {true, 23, 22, -78, 12, true}, 0},
    {"up_walk4.bmp", "up_walk2", {true, 23, 21, -78, 12, true}, 0},
    {"fall1.bmp", "fall1", kNoPick, 0},
    {"fall2.bmp", "fall2", kNoPick, 0},
    {"lost1.bmp", "lost1", kNoPick, 1},
    {"lost2.bmp", "lost2", kNoPick, 0},
};

// Walks along the handle's unit vector (dx, dy) in quarter-pixel steps, so that rounding leaves no
// gaps at a slant. For right_dig2, with grip 22, 20, angle 0 and length 9, the handle covers x 20
// to 31 at y 20.
void DrawPick(Image& img, const Pick& p) {
    const double a = p.angle * M_PI / 180.0, dx = std::cos(a), dy = std::sin(a);
    const Rgb w1 = Pal("wood1"), w2 = Pal("wood2");
    // The handle runs a little past the grip.
    for (double t = -2; t <= p.length; t += 0.25) {
        int x = int(std::lround(p.hx + t * dx)), y = int(std::lround(p.hy + t * dy));
        img.set(x, y, w2);
    }
    // Shade the lower side of the handle where it shows.
    for (double t = -2; t <= p.length - 1; t += 0.25) {
        int x = int(std::lround(p.hx + t * dx - dy * 0.8)), y = int(std::lround(p.hy + t * dy + dx * 0.8));
        // Shade lands only on empty pixels, so it never covers the handle, nor the body when the
        // pick is drawn in front.
        if (!img.solid(x, y)) img.set(x, y, w1);
    }
    // The head: a curved blade across the handle's end, tips bent back.
    const double ex = p.hx + p.length * dx, ey = p.hy + p.length * dy, nx = -dy, ny = dx;
    const Rgb s2 = Pal("stone2"), s4 = Pal("stone4"), s5 = Pal("stone5");
    // t runs across the handle, and the bend grows with its square: none in the middle, 30.25 /
    // 14, or about 2.2 pixels, at the tips.
    for (double t = -5.5; t <= 5.5; t += 0.25) {
        double back = t * t / 14.0;
        double x = ex + t * nx - back * dx, y = ey + t * ny - back * dy;
        img.set(int(std::lround(x)), int(std::lround(y)), s4);
        // Only the middle of the blade gets a dark outer edge and a light inner one, so the head
        // thins out towards its tips.
        if (std::fabs(t) < 3.5) {
            img.set(int(std::lround(x + dx)), int(std::lround(y + dy)), s2);
            img.set(int(std::lround(x - dx * 0.9)), int(std::lround(y - dy * 0.9)), s5);
        }
    }
    img.set(int(std::lround(ex)), int(std::lround(ey)), s2);
}

// Each star is a cross of five pixels. Centres stay at y 1 or lower in the picture, so that the
// upper arm still has a row to land in.
void DrawStars(Image& img, int kind) {
    const Rgb c = Pal("gold4"), core = Pal("white");
    auto star = [&](int x, int y) {
        img.set(x, y, core);
        img.set(x - 1, y, c);
        img.set(x + 1, y, c);
        img.set(x, y - 1, c);
        img.set(x, y + 1, c);
    };
    if (kind == 1) {
        star(9, 4);
        star(17, 1);
        star(26, 4);
    } else {
        star(11, 2);
        star(22, 1);
        star(29, 6);
    }
}

// The order of the layers matters: a pick behind goes down before the body, a pick in front after
// it, and the stars on top. Poses without stars skip DrawStars, which would take 0 for its second
// arrangement.
Image Compose(const ArtBook& book, const Pose& pose) {
    Image body = Art(book, pose.frame);
    Image img(PoseSize, PoseSize);
    if (pose.pick.shown && pose.pick.behind) DrawPick(img, pose.pick);
    Blit(img, body, 0, 0);
    if (pose.pick.shown && !pose.pick.behind) DrawPick(img, pose.pick);
    if (pose.stars) DrawStars(img, pose.stars);
    // The outline comes after the pick and stars so that it goes round them as well, but before
    // the streaks, which stay without ink.
    Outline(img, Pal("ink"));
    if (std::string(pose.frame).rfind("fall", 0) == 0) {
        // Rushing air streaks past a falling miner.
        const Rgb s = Pal("stone4"), d = Pal("stone2");
        // The character after "fall" tells the two frames apart. In fall2 the streaks sit 3 pixels
        // lower, so they move when the frames alternate.
        const int shift = pose.frame[4] == '2' ? 3 : 0;
        for (auto [x, y0, len] :
             std::vector<std::tuple<int, int, int>>{{7, 6, 7}, {29, 9, 6}, {10, 0, 4}, {26, 1, 4}}) {
            // The top two pixels of a streak are darker. In fall2 the first one covers y 9 to 15
            // at x 7, with 9 and 10 in the dark tone.
            for (int k = 0; k < len; ++k) img.set(x, y0 + shift + k, k < 2 ? d : s);
        }
    }
    return img;
}

// Turns "right_dig1.bmp" into "left_dig1.bmp" by dropping the first five characters without
// checking what they are.
std::string Left(const std::string& right) {
    return "left" + right.substr(5);
}

}  // namespace

// Must run before MakeScreens, which takes right_stand.bmp and down_stand.bmp from outputs for the
// title picture and the icon.
void MakePlayer(const ArtBook& book) {
    for (const Pose& p : kRight) {
        Image img = Compose(book, p);
        Emit("player", p.file, img);
        // The finished picture is flipped as a whole, so pick, stars and outline need no
        // left-facing data of their own.
        Emit("player", Left(p.file), Mirror(img));
    }
    for (const Pose& p : kOthers) Emit("player", p.file, Compose(book, p));
}
