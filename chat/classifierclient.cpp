#include "classifierclient.h"

#include "programconfig.h"

WebService *classifierClient(const ProgramConfig &config, WebService *client)
{
    return config.useHttp && !config.webServiceEmulation && !config.classifierEmulation ? client : nullptr;
}
