#pragma once

class ProgramConfig;
class WebService;

// Which transport a packet to the classifier takes: the web-service client (HTTP) only when use-HTTP
// is on and neither the web service nor the classifier is emulated; null means UDP through the
// data link's own socket.
WebService *classifierClient(const ProgramConfig &config, WebService *client);
