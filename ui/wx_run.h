// Starts wx for a program that is not the desktop program: a test or a
// benchmark run.
#pragma once

#include <functional>

class wxApp;

// Makes `app` the application object (wx deletes it), starts wx on the
// display, runs its OnInit when `callOnInit`, then `body`; wx is cleaned up
// after. Returns what `body` returned, or 1 when wx cannot start.
int RunInWxApp(int& argc, char** argv, wxApp* app, bool callOnInit, const std::function<int()>& body);
