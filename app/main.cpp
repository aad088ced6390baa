// Placeholder entry point; the runtime and scenes replace it.
int main() { return 0; }
