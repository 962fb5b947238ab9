// Placeholder until the workspace lands.
export function Workspace() {
  return <div className="workspace" />;
}
