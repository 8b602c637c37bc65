// Stand-in for the fronted application; commands come with the commands work.
int main() { return 0; }
