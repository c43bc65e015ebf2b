// merivant-calc: runs the road of one design from a deck, without windows.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::fputs("usage: merivant-calc DECK\n", stderr);
  return 2;
}
