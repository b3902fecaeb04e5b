#pragma once

class WebService;

// The bounded wait at closing (a window's or a program's): lets the client's queue send what it
// still holds, event 2 or an upload, for at most `timeoutMs`. The queue runs from a timer of the
// client's own on this thread, so the events of this thread are processed meanwhile (user input
// excluded). What is still queued after the bound is logged by the client when it goes.
void drainWebServiceQueue(WebService &client, int timeoutMs);
