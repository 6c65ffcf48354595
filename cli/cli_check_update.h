// `tarvonidb-search --check-update [--update-url URL] [--json]`: the update
// check for scripts and terminals. Running the command is the consent.
#pragma once

#include <iosfwd>
#include <string>

// Prints the answer's text (UTF-8), or with `json` one line
// {"caption": TEXT, "text": TEXT}, on `out`. Returns 0 for "Excellent!" and
// "Update!", 1 for the two error answers and for a download that broke off
// (whose reason goes to `err`, with nothing on `out`). A server that asks for
// credentials gets them from the terminal when standard input is one;
// otherwise the request counts as not confirmed.
int RunCheckUpdateCommand(const std::string& url, bool json, std::ostream& out, std::ostream& err);

// The same with the terminal given as a file descriptor open for reading and
// writing (prompts go there, the password is read without echo), or -1 for none.
int RunCheckUpdateCommand(const std::string& url, bool json, std::ostream& out, std::ostream& err,
                          int terminal);
