/*
 * Hands control to Main, whose result becomes the process exit code.
 */
#include "Main.h"

int main(int, char**) { return Main(); }
