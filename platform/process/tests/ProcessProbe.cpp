// Started by the process tests: writes its show style and its open descriptors to $PROBE_OUT.
#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <string>

int main() {
    const char* out = std::getenv("PROBE_OUT");
    if (!out) return 2;
    // List the descriptors before opening anything of our own.
    std::string fds;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') fds += std::string(e->d_name) + " ";
        closedir(d);
    }
    std::ofstream file(std::string(out) + ".tmp");
    const char* show = std::getenv("VELMORA_SHOW");
    file << (show ? show : "") << "\n" << fds << "\n";
    file.close();
    std::rename((std::string(out) + ".tmp").c_str(), out);
    return 0;
}
