/* A print server that takes every connection and never answers: it listens on 127.0.0.1 at a port
 * the system picks, writes that port to the file named by its argument and a line "connection" there
 * for each connection it takes, and reads and drops what each client sends until it is killed. */
#include <netinet/in.h>
#include <poll.h>
#include <stdio.h>
#include <sys/socket.h>
#include <unistd.h>

#define MOST_CLIENTS 16

int main(int argc, char **argv) {
    struct sockaddr_in address = {0};
    socklen_t length = sizeof address;
    struct pollfd watched[MOST_CLIENTS + 1];
    int count = 1, listener = socket(AF_INET, SOCK_STREAM, 0);
    FILE *portFile;
    char dropped[4096];
    if (argc != 2 || listener < 0) return 2;
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener, (struct sockaddr *)&address, sizeof address) != 0 || listen(listener, 8) != 0 ||
        getsockname(listener, (struct sockaddr *)&address, &length) != 0)
        return 1;
    portFile = fopen(argv[1], "w");
    if (!portFile) return 1;
    fprintf(portFile, "%d\n", ntohs(address.sin_port));
    fclose(portFile);
    watched[0].fd = listener;
    watched[0].events = POLLIN;
    for (;;) {
        int i;
        if (poll(watched, (nfds_t)count, -1) < 0) continue;
        for (i = count - 1; i >= 1; --i) {
            if (!watched[i].revents) continue;
            if (read(watched[i].fd, dropped, sizeof dropped) <= 0) {
                close(watched[i].fd);
                watched[i] = watched[--count];
            }
        }
        if ((watched[0].revents & POLLIN) && count <= MOST_CLIENTS) {
            int client = accept(listener, NULL, NULL);
            if (client >= 0) {
                portFile = fopen(argv[1], "a");
                if (portFile) {
                    fputs("connection\n", portFile);
                    fclose(portFile);
                }
                watched[count].fd = client;
                watched[count].events = POLLIN;
                watched[count++].revents = 0;
            }
        }
    }
}
