// Delvo's entry: the main sequence.

#include "shell/settings.h"

int main() {
    LoadSettings();
    return 0;
}
