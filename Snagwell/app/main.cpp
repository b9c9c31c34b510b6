// The application's entry: the platform's runtime with Snagwell's scenes.

#include "SnagwellApp/SnagwellApp.h"

int main(int argc, char* argv[]) { return Snagwell::SnagwellApp::main(argc, argv); }
